/*
 * Downloads from a local FileServer and checks three things: the bytes on disk, the result fields
 * and the Range headers the server saw. A run first asks for the length with HEAD, then requests
 * whatever the local file lacks. The fixture's Run calls FileDownload directly on the test thread,
 * with its own stop flag and progress. The last two tests start it as a WorkerJobs job instead,
 * where stopping and delivery depend on frames and on the world's restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/WorkerJobs.h"
#include "engine/net/FileDownload.h"
#include "support/FileServer.h"
#include "support/HeadlessWorld.h"
#include "support/ZipFixture.h"

using engine::FileDownload;
using engine::FileDownloadRequest;
using engine::FileDownloadResult;

class FileDownloadTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The letters repeat only after 26 bytes, because 7 and 26 share no factor. A part joined
        // at a wrong offset therefore changes the content, unless it is off by a multiple of 26.
        for (int i = 0; i < 4096; ++i) data_.push_back(static_cast<char>('a' + (i * 7) % 26));
        file_ = DataDir() + "/Video.zip";
    }
    void Local(const std::string& content) {
        // Binary mode keeps the bytes as given, and truncation removes what was in the file
        // before, so the length is exactly that of the content.
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << content;
    }
    // The default limit of 1 MiB is far above the 4096 bytes served, so only tests that pass a
    // limit can run into it.
    FileDownloadResult Run(const std::string& path, int64_t maxBytes = 1 << 20) {
        FileDownloadRequest request{server_.Url(path), file_};
        request.maxBytes = maxBytes;
        std::atomic<float> progress{0};
        auto r = FileDownload::Run(FileDownload::WithSettings(request), stop_, &progress);
        progress_ = progress;
        return r;
    }
    FileServer server_;
    std::string data_, file_;
    std::atomic<bool> stop_{false};
    float progress_ = 0;
};

TEST_F(FileDownloadTest, AWholeLocalFileCompletesWithoutAGet) {
    server_.Put("/v.zip", {data_});
    Local(data_);
    auto r = Run("/v.zip");
    EXPECT_TRUE(r.complete) << r.error;
    EXPECT_FALSE(r.requestedBody);
    EXPECT_EQ(progress_, 1.f);
    // The HEAD leaves no entry here, so an empty list means that equal lengths alone settled it.
    EXPECT_TRUE(server_.Ranges("/v.zip").empty());
}

TEST_F(FileDownloadTest, APartialFileContinuesFromItsLength) {
    server_.Put("/v.zip", {data_});
    Local(data_.substr(0, 1000));
    auto r = Run("/v.zip");
    EXPECT_TRUE(r.complete) << r.error;
    // Offsets count from 0, so with 1000 bytes present the first missing one is number 1000.
    EXPECT_EQ(server_.Ranges("/v.zip"), std::vector<std::string>{"bytes=1000-"});
    EXPECT_EQ(progress_, 1.f);
    EXPECT_EQ(ReadAll(file_), data_);
}

TEST_F(FileDownloadTest, ABodyCutShortLeavesThePartAndTheNextRunFinishesByteExact) {
    FileServer::File cut{data_};
    cut.cutAfter = 1500;
    server_.Put("/v.zip", cut);
    auto first = Run("/v.zip");
    EXPECT_FALSE(first.complete);
    EXPECT_LT(progress_, 1.f);
    // What arrived before the break stays on disk; the next run depends on it.
    EXPECT_EQ(ReadAll(file_), data_.substr(0, 1500));

    server_.Put("/v.zip", {data_});
    auto second = Run("/v.zip");
    EXPECT_TRUE(second.complete) << second.error;
    // The server's list covers both runs. The first one asks for a range as well, starting at 0,
    // although there was nothing to continue.
    EXPECT_EQ(server_.Ranges("/v.zip"), (std::vector<std::string>{"bytes=0-", "bytes=1500-"}));
    EXPECT_EQ(ReadAll(file_), data_);
}

TEST_F(FileDownloadTest, AServerIgnoringTheRangeRewritesTheFileFromTheStart) {
    FileServer::File whole{data_};
    whole.ignoreRange = true;
    server_.Put("/v.zip", whole);
    // The request asks for byte 1000 onwards but the reply carries all 4096. Appending it would
    // give 5096 bytes, so the writer must go by the reply and not by what it asked for.
    Local(std::string(1000, 'x'));
    auto r = Run("/v.zip");
    EXPECT_TRUE(r.complete) << r.error;
    EXPECT_EQ(ReadAll(file_), data_) << "not appended after the stale part";
}

TEST_F(FileDownloadTest, NoLengthCompletesOnlyOnACleanWholeReply) {
    FileServer::File chunked{data_};
    chunked.noLength = true;
    server_.Put("/v.zip", chunked);
    Local("stale");
    auto r = Run("/v.zip");
    // -1 means that the server named no length. The local bytes then have nothing to be measured
    // against, so they are thrown away and the GET carries no Range, recorded as an empty string.
    EXPECT_EQ(r.total, -1);
    EXPECT_TRUE(r.complete) << r.error;
    EXPECT_EQ(server_.Ranges("/v.zip"), std::vector<std::string>{""}) << "a fresh GET";
    EXPECT_EQ(ReadAll(file_), data_);

    chunked.cutAfter = 100;
    server_.Put("/v.zip", chunked);
    // With no length to compare, the broken end of the transfer is the only sign that bytes are
    // missing.
    EXPECT_FALSE(Run("/v.zip").complete);

    chunked.data.clear();
    chunked.cutAfter = 0;
    chunked.status = 404;
    server_.Put("/v.zip", chunked);
    auto missing = Run("/v.zip");
    EXPECT_FALSE(missing.complete) << "an empty file does not complete";
}

TEST_F(FileDownloadTest, RefusedOverTheLimitOrOnAnErrorStatus) {
    server_.Put("/v.zip", {data_});
    // 4096 bytes are announced against a limit of 4000, so the refusal comes before any GET and
    // the list of ranges stays empty.
    auto big = Run("/v.zip", 4000);
    EXPECT_FALSE(big.complete);
    EXPECT_NE(big.error.find("more than 4000"), std::string::npos) << big.error;
    EXPECT_TRUE(server_.Ranges("/v.zip").empty());

    FileServer::File chunked{data_};
    chunked.noLength = true;
    server_.Put("/v.zip", chunked);
    // Here the size shows only as the bytes arrive, so the limit has to be applied during the
    // transfer.
    EXPECT_FALSE(Run("/v.zip", 4000).complete) << "an unannounced length is held to the limit too";

    FileServer::File gone{data_};
    gone.status = 500;
    server_.Put("/v.zip", gone);
    EXPECT_FALSE(Run("/v.zip").complete);
    server_.Stop();
    auto refused = Run("/v.zip");
    EXPECT_FALSE(refused.complete);
    // HEAD is the first request of a run, so a server that is gone is reported there.
    EXPECT_NE(refused.error.find("HEAD"), std::string::npos) << refused.error;
}

TEST_F(FileDownloadTest, AStoppedJobEndsSoonKeepsThePartAndDeliversOnTheMainThread) {
    FileServer::File slow{data_};
    // The server waits 5 seconds and the test allows 3, so passing shows that the stop cut the
    // wait short.
    slow.delaySeconds = 5;
    server_.Put("/v.zip", slow);
    // The request is completed on the main thread, and the job then works on its own copy.
    FileDownloadRequest request = FileDownload::WithSettings({server_.Url("/v.zip"), file_});
    Local("part");
    std::thread::id ranOn;
    bool delivered = false;
    // The job writes ranOn on the worker thread, while the returned continuation writes delivered
    // during a frame. Both are captured by reference, so the test must not return before the
    // second Step has run the continuation.
    auto job = engine::WorkerJobs::Get().Start([request, &ranOn, &delivered](const std::atomic<bool>& stop) {
        auto r = FileDownload::Run(request, stop);
        ranOn = std::this_thread::get_id();
        return engine::WorkerJobs::Continuation([&delivered, r] { delivered = !r.complete; });
    });
    // Gives the worker time to get into the request, so that Stop meets a download under way and
    // not one still to begin.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto started = std::chrono::steady_clock::now();
    job->Stop();
    Step();  // the headless frame waits for the stopped job; the next one delivers
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_TRUE(job->Finished());
    EXPECT_FALSE(delivered);
    Step();
    EXPECT_TRUE(delivered);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    // The four bytes present before the run are still there: a stopped download neither empties
    // nor removes the file.
    EXPECT_EQ(ReadAll(file_), "part");
}

TEST_F(FileDownloadTest, ResetStopsAndJoinsRunningJobs) {
    FileServer::File slow{data_};
    slow.delaySeconds = 5;
    server_.Put("/v.zip", slow);
    FileDownloadRequest request = FileDownload::WithSettings({server_.Url("/v.zip"), file_});
    engine::WorkerJobs::Get().Start([request](const std::atomic<bool>& stop) {
        FileDownload::Run(request, stop);
        // An empty continuation leaves nothing to run on the main thread.
        return engine::WorkerJobs::Continuation{};
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto started = std::chrono::steady_clock::now();
    // Nobody calls Stop here. The restart has to stop the job and wait for its thread, and it must
    // do so well before the server's 5 seconds are over.
    engine::RestartWorld();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}
