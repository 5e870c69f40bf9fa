// Anything with an opacity that fade tweens can drive (images, texts, canvas groups...).
#pragma once

namespace engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float TweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

}  // namespace engine
