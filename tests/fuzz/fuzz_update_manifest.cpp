// "latest.json" from the update endpoint: the reader accepts only a release whose fields
// all hold, never throws, and what it accepts reads the same when written out again.

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "services/update_release.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = bytesOf(data, size);
  QString error;
  const auto release = readUpdateManifest(bytes, error);
  FUZZ_CHECK(release.has_value() == error.isEmpty(), error);
  if (!release) {
    return 0;
  }
  FUZZ_CHECK(release->size > 0, release->version);
  FUZZ_CHECK(release->sha256.size() == 64, release->sha256);
  FUZZ_CHECK(release->sha256 == release->sha256.toLower(), release->sha256);
  const auto version = parseUpdateVersion(release->version);
  FUZZ_CHECK(version.has_value(), release->version);
  FUZZ_CHECK(version->toString() == release->version, release->version);

  nlohmann::ordered_json again;
  again["version"] = release->version.toStdString();
  again["size"] = release->size;
  again["sha256"] = release->sha256.toStdString();
  again["notes"] = release->notes.toStdString();
  QString againError;
  const auto reread = readUpdateManifest(QByteArray::fromStdString(again.dump()), againError);
  FUZZ_CHECK(reread.has_value() && *reread == *release, againError);
  return 0;
}
