// IPrizeShow: what a screen that sells through the shared prize pop-up asks of it. The pop-up
// panel implements it; the seller pushes the pop-up and calls it on the panel then on top.
#pragma once

class IPrizeShow {
public:
    virtual ~IPrizeShow() = default;
    // Shows the prize and grants it: openwhitch 2 is a card, Skill tells skill from gun cards.
    virtual void OpenShowPanel(int openwhitch, int num, bool Skill, int level, int id) = 0;
};
