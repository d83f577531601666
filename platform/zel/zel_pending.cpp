// Placeholder while the database side is written: every call fails.
#include "platform/zel/zel_client.h"

// A null ca is accepted, and then the return value alone carries the code; otherwise only sqlcode
// is set and the other fields stay as they were.
int sqlastrt(const void*, const sqla_runtime_info*, sqlca* ca) { if (ca) ca->sqlcode = zel::kSystemError; return zel::kSystemError; }
int sqlaaloc(uint16_t, uint16_t, uint16_t, void*) { return zel::kSystemError; }
int sqlasetd(uint16_t, uint16_t, uint16_t, const sqla_setd_list*, void*) { return zel::kSystemError; }
int sqlastls(uint16_t, const char*, void*) { return zel::kSystemError; }
int sqlausda(uint16_t, sqlda*, void*) { return zel::kSystemError; }
int sqlacall(uint16_t, uint16_t, uint16_t, uint16_t, void*) { return zel::kSystemError; }
// Returns 0 without touching its argument, so stopping is not reported as an error after a failed
// start.
int sqlastop(void*) { return 0; }
int sqlestar_api() { return zel::kSystemError; }
int sqlabndx(const char*, const char*, sqlopt*, sqlca* ca) { ca->sqlcode = zel::kSystemError; return zel::kSystemError; }
int sqlureot_api(const char*, const char*, const void*, sqlca* ca) { ca->sqlcode = zel::kSystemError; return zel::kSystemError; }
// Also returns 0 and leaves the SQLCA unwritten.
int sqleCommonInitializationForAPIs(sqlca*) { return 0; }
int sqleriar(void*) { return zel::kSystemError; }
