/*
 * Answers questions about a gateway model from one table of facts, filled by RegisterModelFacts
 * and searched by exact name. CurrentModelFacts and CurrentTypeText read AppState at each call, so
 * they follow a change of product. An unknown name gives nullptr, an empty text or a default.
 */
#include "app/state/ModelFacts.h"

#include "app/state/AppState.h"
#include "app/state/Registry.h"

namespace zorvex {

using FactsTable = Registry<ModelFacts, &ModelFacts::modelName>;

void RegisterModelFacts(ModelFacts facts) { FactsTable::Instance().Add(std::move(facts)); }

const std::deque<ModelFacts>& ModelFactsTable() { return FactsTable::Instance().Entries(); }

const ModelFacts* FindModelFacts(const std::string& modelName) { return FactsTable::Instance().Find(modelName); }

const ModelFacts* CurrentModelFacts() { return FindModelFacts(AppState().ModelName); }

int32_t UploadHeaderBytes(const std::string& modelName) {
    const ModelFacts* facts = FindModelFacts(modelName);
    return facts && facts->uploadHeaderBytes > 0 ? facts->uploadHeaderBytes : 12;
}

const VariantFacts* FindVariant(const ModelFacts& model, const std::string& variantName) {
    for (const VariantFacts& variant : model.variants)
        if (variant.name == variantName) return &variant;
    return nullptr;
}

std::string TypeText(const std::string& modelName, const std::string& subModelName) {
    const ModelFacts* facts = FindModelFacts(modelName);
    if (!facts) return std::string();
    if (facts->variants.empty()) return facts->typeText;
    // Once a model has variants its own typeText is ignored, so an unmatched sub-model name gives
    // an empty text.
    const VariantFacts* variant = FindVariant(*facts, subModelName);
    return variant ? variant->typeText : std::string();
}

std::string CurrentTypeText() { return TypeText(AppState().ModelName, AppState().SubModelName); }

}  // namespace zorvex
