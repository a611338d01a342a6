#pragma once
// What the main window and the designer ask record entry about the record
// being typed, for the save box of the exit and the new-item command.
namespace mh {

class TypedRecordStatus {
 public:
  virtual ~TypedRecordStatus() = default;
  // A new record was prepared and is not saved yet.
  virtual bool newRecordPending() const = 0;
  // The blocks were typed into since the record was shown or saved.
  virtual bool recordChanged() const = 0;
};

}  // namespace mh
