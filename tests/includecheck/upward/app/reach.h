#pragma once

// A low folder reaching up: the check must refuse it.
#include "core/adjust/run.h"
