#pragma once
// The shaped-window unit: region strings, the form coordinator, the region components, the caption
// region, system buttons and caption texts.

#include "shaped/CaptionRegion.h"
#include "shaped/CaptionText.h"
#include "shaped/FRCoordinator.h"
#include "shaped/FormRegion.h"
#include "shaped/MacrosExtRgn.h"
#include "shaped/RegionBuild.h"
#include "shaped/RegionComp.h"
#include "shaped/RegionLanguage.h"
#include "shaped/SystemButton.h"
#include "shaped/TextExtRgn.h"
