// The result scene "Balance": its canvas with the result panel placed in it.
#pragma once
namespace engine {
class Scene;
}

void BuildBalanceScene(engine::Scene&);
