#include "fieldbus/CByteParam.h"
