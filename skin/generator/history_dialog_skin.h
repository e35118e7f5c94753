// The restore dialog's skin (HistoryDlg.ini and its two pictures): a title
// bar, the list of snapshots and two buttons. The title and the buttons'
// captions come from the text table, in the user's language, so the pictures
// carry no words.
#pragma once

#include <QImage>

#include "output_folder.h"
#include "paint_kit.h"

namespace quovex::skin_gen {

QImage DrawHistoryPicture(Look look);
void GenerateHistorySkin(OutputFolder& out);

}  // namespace quovex::skin_gen
