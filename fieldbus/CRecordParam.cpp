#include "fieldbus/CRecordParam.h"
