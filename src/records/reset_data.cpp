#include "records/reset_data.h"

void ResetDataPanel() {}
