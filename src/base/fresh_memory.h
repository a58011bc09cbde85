// Memory about to be written whole for the first time: its pages are asked
// for in one call rather than one fault each as the writes reach them.
#pragma once

#include <cstddef>

// The whole pages inside bytes [start, start + size); does nothing where the
// system cannot, or for less than a few pages.
void prepare_pages_for_writing(void *start, size_t size);
