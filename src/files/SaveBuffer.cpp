/*
 * Empties the preview by assigning a newly built one, defaults included.
 */
#include "files/SaveBuffer.h"

void SaveBuffer::Clear() { *this = SaveBuffer(); }
