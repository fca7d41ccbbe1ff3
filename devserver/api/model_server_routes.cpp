/*
 * Serves a fixed catalogue of models whose bytes are generated on request, so no model files need
 * to lie on disk. The version list, the checksum and the download read the same table, and the
 * last two go through one deterministic generator, so a checksum matches the file that is sent. A
 * shared flag, set by a development route, changes how later downloads are framed.
 */
#include <atomic>
#include <memory>

#include "api/routes.h"
#include "core/base64url.h"

namespace brelmvpn::devserver {

namespace {

struct ServedModel {
  const char* id;
  const char* fileName;
  const char* version;
};

// The catalogue's five models, each served as a small file that a TFLite reader accepts as a
// flatbuffer header (the "TFL3" identifier at bytes 4 to 7).
constexpr ServedModel kModels[] = {{"scam_classifier", "scam_classifier.tflite", "1.2.0"},
                                   {"url_classifier", "url_classifier.tflite", "1.1.0"},
                                   {"app_risk", "app_risk.tflite", "1.0.3"},
                                   {"image_classifier", "image_classifier.tflite", "1.0.0"},
                                   {"intent_model", "intent_model.tflite", "0.9.1"}};

std::string modelBytes(const ServedModel& model) {
  // The length 8 is given because the literal holds zero bytes; without it the string would end
  // after the first byte.
  std::string bytes("\x1c\x00\x00\x00TFL3", 8);
  const std::string seed = model.id;
  // Repeats the id, mixed with the low seven bits of i, until the file is exactly 49152 bytes
  // long. For app_risk, i = 1 gives 'p' (0x70) ^ 1 = 0x71. The id must not be empty, since its
  // length is the divisor of the modulo.
  for (std::size_t i = 0; bytes.size() < 48 * 1024; ++i) bytes += static_cast<char>(seed[i % seed.size()] ^ (i & 0x7f));
  return bytes;
}

const ServedModel* byId(const std::string& id) {
  for (const ServedModel& model : kModels) {
    // The pointer leads into the static table, so it stays valid after the call; nullptr stands
    // for an unknown id.
    if (id == model.id) return &model;
  }
  return nullptr;
}

}  // namespace

void registerModelServerRoutes(Router& router, ApiContext&) {
  // Whether model files go out chunked, without a Content-Length (set through /__dev/models).
  const auto chunked = std::make_shared<std::atomic<bool>>(false);
  router.add("GET", "/v1/ml/models/versions", [](const RouteRequest&) {
    Json versions = Json::object();
    for (const ServedModel& model : kModels) versions[model.id] = model.version;
    return jsonResponse(200, versions);
  });
  router.add("GET", "/v1/ml/models/{id}/checksum", [](const RouteRequest& req) {
    const ServedModel* model = byId(req.params.at("id"));
    if (!model) throw HttpError(404, "Unknown model", "not_found");
    return jsonResponse(200, Json{{"model_id", model->id}, {"sha256", sha256Hex(modelBytes(*model))}});
  });
  router.add("GET", "/v1/ml/models/{file}", [chunked](const RouteRequest& req) {
    for (const ServedModel& model : kModels) {
      if (req.params.at("file") != model.fileName) continue;
      Response res{boost::beast::http::status::ok, 11};
      res.set(boost::beast::http::field::content_type, "application/octet-stream");
      if (chunked->load()) res.set(kStreamWithoutLengthHeader, "1");
      res.body() = modelBytes(model);
      return res;
    }
    throw HttpError(404, "Unknown model file", "not_found");
  });
  router.add("POST", "/__dev/models", [chunked](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    // contains has to come first: [] on a const Json needs the key to exist.
    if (!body.contains("chunked") || !body["chunked"].is_boolean()) throw validationError("chunked must be true or false");
    chunked->store(body["chunked"].get<bool>());
    return jsonResponse(200, Json{{"chunked", chunked->load()}});
  });
}

}  // namespace brelmvpn::devserver
