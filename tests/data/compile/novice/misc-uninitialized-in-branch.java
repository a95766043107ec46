public class Main {
    public static void main(String[] args) {
        int x = 5;
        String word;
        if (x > 3) {
            word = "много";
        }
        System.out.println(word);
    }
}
