package Pellucor.Common;

/** A language by its two-letter code, such as "EN"; "XX" stands for no language. */
public class Language {
  private final String code;

  public Language(String code) {
    this.code = code;
  }

  public String getLanguageCode() {
    return code;
  }

  @Override
  public String toString() {
    return code;
  }
}
