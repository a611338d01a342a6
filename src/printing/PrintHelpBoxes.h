#pragma once
// The two help boxes of the print and batch dialogs: which printers suit
// which paper, and how many parts of a multi-part bill to print.

namespace mh::printing {

void ShowPrinterHelp();
void ShowPartsHelp();

}  // namespace mh::printing
