/*
 * Evaluates keyframed timelines at one moment and writes the results into a skeleton's bones and
 * slots. For each timeline Apply asks KeyAt for the key in force, then ValueAt blends from that
 * key towards the next along the key's curve. Bone values are worked out from the setup pose, not
 * from the bone's present value, so repeated calls do not pile up. Properties without a running
 * timeline keep what the skeleton already held, so the caller resets the pose first. World
 * matrices are left as they were.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace engine {

namespace {
float Cubic(float p0, float p1, float p2, float p3, float s) {
    float u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}
}  // namespace

int Animation::Timeline::KeyAt(float t) const {
    // Needs ascending times. upper_bound finds the first key later than t, and the one before it
    // is in force: with times 0, 1, 2, t = 1 gives 2 - 1 = 1 and t = -0.5 gives -1.
    auto after = std::upper_bound(times.begin(), times.end(), t);
    return int(after - times.begin()) - 1;
}

float Animation::Timeline::ValueAt(int key, int j, float t) const {
    float v1 = values[std::size_t(key) * components + j];
    if (key + 1 >= int(times.size()) || curves[key] == Curve::Stepped) return v1;
    float t1 = times[key], t2 = times[key + 1];
    float v2 = values[std::size_t(key + 1) * components + j];
    // Two keys at one time would make the linear case divide by zero.
    if (t2 <= t1) return v2;
    if (curves[key] == Curve::Linear) return v1 + (v2 - v1) * (t - t1) / (t2 - t1);
    const float* h = &handles[(std::size_t(key) * components + j) * 4];
    // The handles' times are kept inside the key span so that time along the curve only grows;
    // the curve's parameter for t is then found by halving.
    float cx1 = std::clamp(h[0], t1, t2), cx2 = std::clamp(h[2], t1, t2);
    // 24 halvings narrow the parameter to about 1/2^24, close to what a float can tell apart.
    float lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        float mid = (lo + hi) * 0.5f;
        if (Cubic(t1, cx1, cx2, t2, mid) < t) lo = mid;
        else hi = mid;
    }
    return Cubic(v1, h[1], h[3], v2, (lo + hi) * 0.5f);
}

void Animation::Apply(Skeleton& skeleton, float t) const {
    for (const Timeline& line : timelines) {
        int key = line.KeyAt(t);
        if (key < 0) continue;
        using P = Timeline::Property;
        if (line.property == P::Attachment) {
            skeleton.SlotAt(line.target).attachment = line.attachments[key];
            continue;
        }
        if (line.property == P::Color) {
            Color& c = skeleton.SlotAt(line.target).color;
            float* rgba[4] = {&c.r, &c.g, &c.b, &c.a};
            // Bézier handles may carry a value past its keys, so the result is clamped. first +
            // components must not exceed 4.
            for (int j = 0; j < line.components; ++j) *rgba[line.first + j] = std::clamp(line.ValueAt(key, j, t), 0.0f, 1.0f);
            continue;
        }
        Skeleton::Bone& bone = skeleton.BoneAt(line.target);
        const SkeletonData::Bone& setup = skeleton.Data().bones[line.target];
        for (int j = 0; j < line.components; ++j) {
            float v = line.ValueAt(key, j, t);
            // A timeline with first = 1 and one component moves y alone.
            bool x = line.first + j == 0;
            switch (line.property) {
                case P::Rotate: bone.rotation = setup.rotation + v; break;
                case P::Translate: (x ? bone.x : bone.y) = (x ? setup.x : setup.y) + v; break;
                case P::Scale: (x ? bone.scaleX : bone.scaleY) = (x ? setup.scaleX : setup.scaleY) * v; break;
                case P::Shear: (x ? bone.shearX : bone.shearY) = (x ? setup.shearX : setup.shearY) + v; break;
                default: break;
            }
        }
    }
}

}  // namespace engine
