// The figures a valve's condition is followed by over the years, by what they tell: a trend plot
// each, and the figures whose drift puts a valve on the worklist.
#pragma once

enum class ETrendGroup { None, Friction, BenchSet, DeadBand, StepResponse };
