#include "menu/main_menu_script.h"
