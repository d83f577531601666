#include "mapper/import/schema_entry.h"

#include "mapper/import/import_dialogs.h"
#include "mapper/import/line_source.h"
#include "mapper/import/reference_window.h"
#include "mapper/import/schema_report.h"
#include "mapper/import/schema_window.h"
#include "mapper/shell/busy_cursor.h"
#include "mapper/shell/list_registry.h"
#include "mapper/shell/status_display.h"
#include "platform/cobparser/cobparser_loader.h"

namespace {

// The list window active when a load began; the new schema window's
// activation must not take its place.
struct ActiveList {
  int window = g_ActiveWindow;
  int repository = g_ActiveRepository;

  void Restore() const {
    g_ActiveWindow = window;
    g_ActiveRepository = repository;
  }
  // Restores it and gives it the focus.
  void BringBack() const {
    Restore();
    if (ListWindow* list = ActiveListWindow()) list->BringForward();
  }
};

// A refused or failed load leaves no window behind.
void Abandon(SchemaWindow* window, const ActiveList& active) {
  window->close();
  active.BringBack();
  glbl_ShowStatusText("");
}

// The gauge goes before the message of a refused subschema.
int RefuseSubschema(const std::string& text, const std::string& title) {
  glbl_ShowStatusText("");
  ShowImportBox(text, title);
  return 1;
}

}  // namespace

int lcl_LoadSchemaFile(const std::string& path) {
  if (const SchemaWindow* loaded = glbl_LoadedSchema(); loaded != nullptr && loaded->SchemaFile() == path) return 0;

  BusyCursorScope busy;
  const ActiveList active;
  // The new window shows while the report is read; the reference before
  // stays registered until the new one is complete.
  auto* window = new SchemaWindow;
  window->SetSchemaFile(path);
  window->ShowInFrame();
  active.Restore();
  idms::SchemaReport report;
  try {
    TextFileLines lines(path);
    report = idms::ReadSchemaReport(lines, glbl_ShowProgress);
  } catch (const TextReadError&) {
    Abandon(window, active);
    ShowFileReadError(path);
    return 1;
  } catch (const cobparser::LoadError&) {
    Abandon(window, active);
    throw;
  }
  if (report.refused) {
    Abandon(window, active);
    ShowImportBox("(E0006) An unexpected error occurred in processing the IDD Schema file", "File error");
    return 1;
  }
  window->Fill(std::move(report.schema));

  if (g_SchemaWindow != nullptr) g_SchemaWindow->close();
  window->Register();
  // The list window's activation resets the status text, so it comes first.
  active.BringBack();
  glbl_ShowStatusText("Schema load complete");
  return 0;
}

int lcl_LoadSubschemaFile(const std::string& path) {
  SchemaWindow* window = glbl_LoadedSchema();
  if (window == nullptr) {
    ShowImportBox("(E0007) An IDMS Schema must be loaded prior to loading subschema information",
                  "IDMS Schema Required");
    return 1;
  }
  BusyCursorScope busy;
  idms::SubschemaReport report;
  try {
    TextFileLines lines(path);
    report = idms::ReadSubschemaReport(lines, window->Report().name, window->Report().version, glbl_ShowProgress);
  } catch (const TextReadError&) {
    glbl_ShowStatusText("");
    ShowFileReadError(path);
    return 1;
  }
  switch (report.outcome) {
    case idms::SubschemaReport::kLoaded:
      window->ShowSubschema(path, report.subschema);
      glbl_ShowStatusText("Subschema load complete");
      return 0;
    case idms::SubschemaReport::kOtherSchema:
      return RefuseSubschema("(E0008) Subschema Schema Name does not match the loaded Schema name",
                             "Subschema Mismatch");
    case idms::SubschemaReport::kOtherVersion:
      return RefuseSubschema("(E0009) Subschema Version does not match the loaded Schema Version",
                             "Subschema Version Mismatch");
    case idms::SubschemaReport::kRefused:
      break;
  }
  window->ClearSubschema();
  return RefuseSubschema("(E0010) An unexpected error occurred in processing the IDD Subschema file", "File error");
}

bool AskLoadSubschema(const std::string& path) {
  return ShowImportBox("(I0003) Schema " + path + " loaded successfully!\n\nWould you like to load a Subschema Now?",
                       "Load Complete", dlg::Icon::Question, dlg::Buttons::YesNo) == dlg::Answer::Yes;
}

void ShowSubschemaLoaded(const std::string& path) {
  ShowImportBox("(I0004) Subschema " + path + " loaded successfully!", "Load Complete");
}
