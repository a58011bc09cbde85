#include "ui/ui_process.h"

constinit ui_process_record ui_process;
