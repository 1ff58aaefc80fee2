#include "engine/animation/lerp_bot.h"

VS_COLORf lerpColor(const VS_COLORf& from, const VS_COLORf& to, float t) {
  return VS_COLORf{lerpValue(from.r, to.r, t), lerpValue(from.g, to.g, t), lerpValue(from.b, to.b, t),
                   lerpValue(from.a, to.a, t)};
}

template class VCBot_LerpTick<float>;
template class VCBot_LerpTick<VS_COLORf>;
