#include "files/PrSaveSetting.h"

// The record is plain data: its defaults are its member initialisers.
