#pragma once
// The view of the list-window registry that the row writers, the deletes and
// the owner cache read (they are built below the windows). Installed by the
// start-up initialisation.
void glbl_InstallListWindowRegistryView();
