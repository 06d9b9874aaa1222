#pragma once
// The shaped-window unit: region strings, the form coordinator and the region components.

#include "shaped/FRCoordinator.h"
#include "shaped/FormRegion.h"
#include "shaped/MacrosExtRgn.h"
#include "shaped/RegionBuild.h"
#include "shaped/RegionComp.h"
#include "shaped/RegionLanguage.h"
#include "shaped/TextExtRgn.h"
