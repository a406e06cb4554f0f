#include "files/PrAppPrefs.h"

// The record is plain data: its defaults are its member initialisers.
