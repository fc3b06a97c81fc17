// What the control uses of the service that saves its schema to a file: the file-save
// interface of the control writes the shown schema through it.
#pragma once

namespace drafel {

class SchemaFileWriter {
  public:
    virtual ~SchemaFileWriter() = default;

    // Writes the flowchart-mode schema to the host's file without asking when the host
    // named one and `askForPath` is false, else to the file the save dialog gives; true
    // when the file was written.
    virtual bool saveSchemaToFile(bool askForPath) = 0;
};

}  // namespace drafel
