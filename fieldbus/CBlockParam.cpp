#include "fieldbus/CBlockParam.h"
