// The checkout the tests were built from, for test data kept beside the tests.
#pragma once

#include <string>

namespace testing_support {
std::string SourceDir();
}
