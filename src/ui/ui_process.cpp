#include "ui/ui_process.h"

// The kept sheets' mappings are let go with the record.
#include "base/packed_reading.h"

constinit ui_process_record ui_process;
