#pragma once

// Answers as the assistant writes them, for the tests of the markdown document and its fuzz test.

namespace velmora::test {

// An answer as the assistant writes them: headings, lists, a table, links, references and formulas.
inline constexpr const char* kSampleAnswer = R"(# Sample size for a two-group comparison

The study compares **two teaching methods** across *three schools*. A result is significant when p < 0.05 and n > 30 [1].

## Method

1. Choose the effect size \(d = \frac{\mu_1 - \mu_2}{\sigma}\).
2. Fix the power at 80 %.
   - a nested point
3. Compute the sample size:

\[ n = \frac{2 (z_{1-\alpha/2} + z_{1-\beta})^2}{d^2} \]

| Effect | n per group |
| Small | 393 |
| Large | 26 |

> Cohen's conventions are rough guides [2].

See [the guide](https://example.org/power) for details.
)";

} // namespace velmora::test
