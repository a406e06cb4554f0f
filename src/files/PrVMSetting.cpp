#include "files/PrVMSetting.h"

// The record is plain data: the text starts empty and the range at 0.
