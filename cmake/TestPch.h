// What every test source includes: the standard library and the test framework.
#pragma once

#include "StdPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
