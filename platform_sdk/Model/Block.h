#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonSpec.h"

namespace Brennic::Platform::Sdk::Model {

struct BlockUserRequest {
  std::string UserAccountID;
};
BOOST_DESCRIBE_STRUCT(BlockUserRequest, (), (UserAccountID))
CORVANE_JSON(BlockUserRequest, AsIs, (UserAccountID, Name("blockedAccountID")))

struct BlockResponse {
  std::string AccountID;
  std::string BlockedAccountID;
  std::string BlockID;
  std::string CreatedAt;
};
BOOST_DESCRIBE_STRUCT(BlockResponse, (), (AccountID, BlockedAccountID, BlockID, CreatedAt))
CORVANE_JSON(BlockResponse, CamelCase)

struct BlocksResponse {
  std::vector<BlockResponse> Blocks;
  bool AdditionalBlocksExist = false;
};
BOOST_DESCRIBE_STRUCT(BlocksResponse, (), (Blocks, AdditionalBlocksExist))
CORVANE_JSON(BlocksResponse, CamelCase)

// A block as the client shows it.
struct Block {
  std::string BlockedAccountID;
  std::string BlockedDisplayName;
  std::string BlockID;
  std::string CreatedAt;
};

struct GetBlocksResponse {
  std::vector<Block> Blocks;
  bool AdditionalBlocksExist = false;
};

// Realtime notices about blocks.
struct BlockAdded {
  std::string BlockedAccountId;
  std::string MyAccountId;
  std::string BlockId;
};
BOOST_DESCRIBE_STRUCT(BlockAdded, (), (BlockedAccountId, MyAccountId, BlockId))
CORVANE_JSON(BlockAdded, AsIs, (BlockedAccountId, Name("blockedAccountID")), (MyAccountId, Name("blockerAccountID")),
             (BlockId, Name("blockID")))

struct BlockRemoved {
  std::string BlockId;
};
BOOST_DESCRIBE_STRUCT(BlockRemoved, (), (BlockId))
CORVANE_JSON(BlockRemoved, AsIs, (BlockId, Name("blockID")))

}  // namespace Brennic::Platform::Sdk::Model
