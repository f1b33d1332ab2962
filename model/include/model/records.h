#pragma once
// All records of the project model.

#include "model/records_cpt.h"
#include "model/records_display.h"
#include "model/records_older.h"
#include "model/records_pile.h"
#include "model/records_project.h"
#include "model/records_results.h"
#include "model/records_soil.h"
