# Failing writes, flushes and swaps, outside saves in the moment before a swap,
# a refused lock file and counted reads, injected into the profile engine by
# wrapping those calls at link time.
quaylet_test(profile_faults_test unit SOURCES profile_faults_test.cpp
             LIBS quaylet_core profile_test_support)
target_link_options(profile_faults_test PRIVATE
    -Wl,--wrap=write -Wl,--wrap=fsync -Wl,--wrap=renameat2
    -Wl,--wrap=open -Wl,--wrap=read -Wl,--wrap=pread)
