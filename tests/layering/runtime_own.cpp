#include "runtime/headless/headless_runtime.h"
