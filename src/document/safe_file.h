// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The safe file writer and the bounded readers live in the file library.
#include "fileio/safe_file.h"
