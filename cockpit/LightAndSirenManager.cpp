#include "cockpit/LightAndSirenManager.h"
