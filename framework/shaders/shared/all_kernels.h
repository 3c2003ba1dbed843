#pragma once

// Every kernel of the plug-in, for every back end.

#include "vantorel/gpu/kernels/lib.h"

#include "bloom.h"
#include "ca_reduction.h"
#include "film_damage.h"
#include "film_expand.h"
#include "film_grain.h"
#include "halation.h"
#include "halation_bloom_mixer.h"
#include "film_compression.h"
#include "film_damage.h"
#include "film_expand.h"
#include "film_grain.h"
#include "film_saturation.h"
#include "gate_weave.h"
#include "output_blend.h"
#include "scan_grain.h"
#include "source_boost.h"
#include "vignette.h"
#include "white_balance.h"
