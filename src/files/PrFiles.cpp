#include "files/PrFiles.h"

// The record is plain data: every name starts empty until the configuration sets it.
