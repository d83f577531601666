// Stands in for a libQMRCOBP.so that has only its version function.
extern "C" __attribute__((visibility("default"))) double Fp_Version() { return 0.5; }
