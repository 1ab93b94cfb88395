#include "fieldbus/CFieldbusSession.h"
