#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/enum.hpp>

namespace Tolvar {

// The backend environments a build can talk to.
enum class Environment : int32_t {
  local = 0, dev = 1, milestone = 2, design = 3, qa_tolvar = 4, qa_zhet = 5, staging = 6, prod = 7,
  ci = 8, vq_aws = 9, vq_dev = 10, vq_qa = 11, vq_staging = 12, vq_prod = 13, dev_wr = 14,
  qa_wr_aa = 15, qa_wr_ab = 16, qa_wr_ba = 17, qa_wr_bb = 18, qa_ac = 19, qa_zhet_2 = 20,
  product_mgmt = 21, vq = 22, product_mgmt_dev = 23, loadtest = 24, external_router = 25,
  vq_prod_gapp = 26, content = 27, qa_zhet_3 = 28,
};
BOOST_DESCRIBE_ENUM(Environment, local, dev, milestone, design, qa_tolvar, qa_zhet, staging, prod, ci, vq_aws,
                    vq_dev, vq_qa, vq_staging, vq_prod, dev_wr, qa_wr_aa, qa_wr_ab, qa_wr_ba, qa_wr_bb, qa_ac,
                    qa_zhet_2, product_mgmt, vq, product_mgmt_dev, loadtest, external_router, vq_prod_gapp,
                    content, qa_zhet_3)

// The member's name ("vq_prod"); empty for a value that is no member.
std::string EnvironmentName(Environment env);

}  // namespace Tolvar
