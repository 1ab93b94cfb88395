#include "fieldbus/CWordParam.h"
