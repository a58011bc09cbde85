#include "items/items_process.h"

// Built before main (the artefact templates have constructors); nothing
// reads it before then.
items_process_record items_process;
