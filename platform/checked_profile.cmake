# The profile that notes failed writes for one report per user action.
target_sources(quaylet_core PRIVATE checked_profile.cpp)
