#include "fieldbus/library.h"
