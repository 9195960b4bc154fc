// Precompiled for the test programs: the standard library, glm and GoogleTest.
#pragma once

#include "std_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
