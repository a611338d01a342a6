#pragma once
// What the batch panel asks of the window it sits in: a preview of an entry
// clicked in view mode, the rename dialog and the batch conversion.
namespace mh::snapscale {

class BatchPanelHost {
 public:
  virtual ~BatchPanelHost() = default;
  virtual void previewEntry(int row) = 0;
  virtual void openRenameDialog() = 0;
  virtual void startBatch() = 0;
};

}  // namespace mh::snapscale
