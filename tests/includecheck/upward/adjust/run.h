#pragma once

#include "core/app/reach.h"
