# The dock's placement, fit and hit testing as pure functions.
target_sources(quaylet_core PRIVATE geometry.cpp)
