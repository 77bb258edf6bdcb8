#include "cards/view/WayriderSignatureInspectBuilder.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::WayriderSignatureInspectBuilder, Corvane::CardCollectionInspectBuilder);
