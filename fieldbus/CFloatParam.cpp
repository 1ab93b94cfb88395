#include "fieldbus/CFloatParam.h"
