#pragma once

#include "common/Image.h"

// Mean absolute difference per channel between two pictures of one size, in 0..255 steps.
double ImageDifference(const jigsaw::content::Image& a, const jigsaw::content::Image& b);
