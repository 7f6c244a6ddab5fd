/*
 * Sums the channel differences pixel by pixel over the first picture's size, so the second must be
 * at least as large and neither may be empty.
 */
#include "ImageDifference.h"

#include <cmath>

double ImageDifference(const jigsaw::content::Image& a, const jigsaw::content::Image& b) {
    double sum = 0.0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const jigsaw::content::Color p = a.At(x, y);
            const jigsaw::content::Color q = b.At(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    // Black against white adds 3 per pixel, which scales to 255.
    return sum * 255.0 / (3.0 * a.Width() * a.Height());
}
