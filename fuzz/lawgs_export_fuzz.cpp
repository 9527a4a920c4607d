// A fuzz target for lawgs's writers: any bytes that read as a LaWGS file are
// drawn (SVG, HTML) and exported in every format of the table, all in
// memory, with or without a selection that the first byte chooses; a file
// that does not read ends in a ReadFault. Nothing else may escape: no crash,
// no hang, no other exception.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/stream.h"
#include "lawgs/export.h"
#include "lawgs/html.h"
#include "lawgs/output.h"
#include "lawgs/reader.h"
#include "lawgs/selection.h"
#include "lawgs/svg.h"

namespace {

// Passes over bytes in memory, as the commands make them over a file.
lawgs::Passes passes_over(std::string_view bytes, const lawgs::Selection& selection) {
  return [bytes, &selection](const std::function<void(lawgs::Selected&)>& each) {
    kit::MemorySource source(bytes);
    lawgs::Reader reader(source, "fuzz.wgs");
    lawgs::Selected objects(reader, selection);
    each(objects);
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lawgs::Selection selection;
  if (size > 0 && (data[0] & 1) != 0) selection.exclude.push_back("*[A-M]*");
  const lawgs::Passes passes = passes_over(bytes, selection);
  lawgs::ExportSurvey counts;
  try {
    passes([&](lawgs::Selected& objects) {
      lawgs::Object object;
      while (objects.next(object)) counts.add(object);
    });
  } catch (const lawgs::ReadFault&) {
    return 0;
  }
  lawgs::OutputsInMemory outputs;
  kit::StringOut notes;
  passes([&](lawgs::Selected& objects) { lawgs::write_svg(counts.survey, objects, "fuzz.wgs", outputs.create("svg")); });
  passes([&](lawgs::Selected& objects) { lawgs::write_html(objects, "fuzz.wgs", outputs.create("html")); });
  for (const lawgs::ExportFormat& format : lawgs::export_formats())
    lawgs::write_export(format, counts, passes, outputs, "fuzz" + std::string(format.extension), notes);
  for (const auto& text : outputs.texts()) text->flush();
  return 0;
}
