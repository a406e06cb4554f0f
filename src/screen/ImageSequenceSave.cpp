#include "screen/ImageSequence.h"

#include "screen/OffScreenLib.h"

// The same list form that a frame list is read back from.
std::string ImageSequence::SaveEncFiles() const { return OffScreenLib::EPListForm(Pct); }
